package sparvel.events {
public class Event {
  public static const CHANGE:String = "change";
  public static const RENDER:String = "render";
  public static const ENTER_FRAME:String = "enterFrame";
  public function Event(type:String = "", bubbles:Boolean = false, cancelable:Boolean = false) {}
  public native function get type():String;
  public native function get target():Object;
  public native function get currentTarget():Object;
}
}
