package sparvel.events {
public class MouseEvent extends Event {
  public static const CLICK:String = "click";
  public static const MOUSE_DOWN:String = "mouseDown";
  public static const MOUSE_UP:String = "mouseUp";
  public static const MOUSE_MOVE:String = "mouseMove";
  public static const ROLL_OUT:String = "rollOut";
  public static const MOUSE_OVER:String = "mouseOver";
  public static const MOUSE_OUT:String = "mouseOut";
  public function MouseEvent(type:String = "", bubbles:Boolean = true, cancelable:Boolean = false) {}
  public native function get stageX():Number;
  public native function get stageY():Number;
  public native function get localX():Number;
  public native function get localY():Number;
}
}
