package {
public dynamic class Array {
  public function Array(...args) {}
  public native function get length():uint;
  public native function set length(value:uint):void;
  public native function push(...args):uint;
  public native function join(separator:* = undefined):String;
}
}
