package sparvel.display {
public class Stage extends DisplayObjectContainer {
  public function Stage() {}
  public native function get scaleMode():String;
  public native function set scaleMode(value:String):void;
  public native function get stageWidth():int;
  public native function get stageHeight():int;
  public native function invalidate():void;
}
}
