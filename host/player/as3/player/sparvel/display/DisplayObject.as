package sparvel.display {
import sparvel.events.EventDispatcher;
import sparvel.geom.Rectangle;
import sparvel.geom.Transform;
public class DisplayObject extends EventDispatcher {
  public function DisplayObject() {}
  public native function get name():String;
  public native function set name(value:String):void;
  public native function get visible():Boolean;
  public native function set visible(value:Boolean):void;
  public native function get x():Number;
  public native function set x(value:Number):void;
  public native function get y():Number;
  public native function set y(value:Number):void;
  public native function get width():Number;
  public native function set width(value:Number):void;
  public native function get height():Number;
  public native function set height(value:Number):void;
  public native function get stage():Stage;
  public native function get parent():DisplayObjectContainer;
  public native function get transform():Transform;
  public native function set transform(value:Transform):void;
  public native function getBounds(target:DisplayObject):Rectangle;
  public native function get mouseX():Number;
  public native function get mouseY():Number;
}
}
