package {
public dynamic class Function {
  public native function call(thisArg:* = undefined, ...args):*;
  public native function apply(thisArg:* = undefined, args:* = undefined):*;
}
}
