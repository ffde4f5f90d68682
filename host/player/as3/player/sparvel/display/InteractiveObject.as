package sparvel.display {
public class InteractiveObject extends DisplayObject {
  public function InteractiveObject() {}
  public native function get mouseEnabled():Boolean;
  public native function set mouseEnabled(value:Boolean):void;
}
}
