package sparvel.events {
public class KeyboardEvent extends Event {
  public static const KEY_UP:String = "keyUp";
  public function KeyboardEvent(type:String = "", bubbles:Boolean = true, cancelable:Boolean = false) {}
  public native function get keyCode():uint;
}
}
