package sparvel.display {
public class Sprite extends DisplayObjectContainer {
  public function Sprite() {}
  public native function get graphics():Graphics;
  public native function get buttonMode():Boolean;
  public native function set buttonMode(value:Boolean):void;
}
}
