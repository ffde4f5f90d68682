package sparvel.display {
public class DisplayObjectContainer extends InteractiveObject {
  public function DisplayObjectContainer() {}
  public native function get numChildren():int;
  public native function getChildAt(index:int):DisplayObject;
  public native function getChildByName(name:String):DisplayObject;
  public native function addChild(child:DisplayObject):DisplayObject;
  public native function removeChild(child:DisplayObject):DisplayObject;
  public native function contains(child:DisplayObject):Boolean;
  public native function get mouseChildren():Boolean;
  public native function set mouseChildren(value:Boolean):void;
}
}
