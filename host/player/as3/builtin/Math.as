package {
public final class Math {
  public static native function min(...values):Number;
  public static native function max(...values):Number;
  public static native function floor(value:Number):Number;
  public static native function sqrt(value:Number):Number;
  public static native function random():Number;
}
}
