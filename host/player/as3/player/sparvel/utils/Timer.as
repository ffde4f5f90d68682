package sparvel.utils {
import sparvel.events.EventDispatcher;
public class Timer extends EventDispatcher {
  public function Timer(delay:Number, repeatCount:int = 0) {}
  public native function start():void;
  public native function stop():void;
}
}
