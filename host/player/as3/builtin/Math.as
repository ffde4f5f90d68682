package {
public final class Math {
  public static const PI:Number = 3.141592653589793;
  public static native function abs(value:Number):Number;
  public static native function cos(value:Number):Number;
  public static native function sin(value:Number):Number;
  public static native function atan2(y:Number, x:Number):Number;
  public static native function round(value:Number):Number;
  public static native function ceil(value:Number):Number;
  public static native function min(...values):Number;
  public static native function max(...values):Number;
  public static native function floor(value:Number):Number;
  public static native function sqrt(value:Number):Number;
  public static native function random():Number;
}
}
