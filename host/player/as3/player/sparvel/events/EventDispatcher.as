package sparvel.events {
public class EventDispatcher {
  public function EventDispatcher(target:Object = null) {}
  public native function addEventListener(type:String, listener:Function, useCapture:Boolean = false, priority:int = 0, useWeakReference:Boolean = false):void;
  public native function removeEventListener(type:String, listener:Function, useCapture:Boolean = false):void;
  public native function dispatchEvent(event:Event):Boolean;
  public native function hasEventListener(type:String):Boolean;
}
}
