package {
public dynamic class Object {
  public function Object() {}
  public native function hasOwnProperty(name:* = undefined):Boolean;
  public native function toString():String;
}
}
