package {
public final class String {
  public function String(value:* = undefined) {}
  public native function get length():int;
  public native function toLowerCase():String;
  public native function indexOf(text:* = undefined, from:* = 0):int;
  public native function substr(start:Number = 0, length:Number = 0x7fffffff):String;
  public native function charCodeAt(index:Number = 0):Number;
  public native function split(delimiter:* = undefined, limit:* = 0xffffffff):Array;
  public static native function fromCharCode(...codes):String;
}
}
