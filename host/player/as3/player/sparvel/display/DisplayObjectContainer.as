package sparvel.display {
public class DisplayObjectContainer extends InteractiveObject {
  public function DisplayObjectContainer() {}
  public native function get numChildren():int;
  public native function getChildAt(index:int):DisplayObject;
  public native function getChildByName(name:String):DisplayObject;
  public native function addChild(child:DisplayObject):DisplayObject;
}
}
