package sparvel.events {
public class MouseEvent extends Event {
  public static const CLICK:String = "click";
  public static const MOUSE_DOWN:String = "mouseDown";
  public static const MOUSE_UP:String = "mouseUp";
  public static const MOUSE_OVER:String = "mouseOver";
  public static const MOUSE_OUT:String = "mouseOut";
  public function MouseEvent(type:String = "", bubbles:Boolean = true, cancelable:Boolean = false) {}
}
}
