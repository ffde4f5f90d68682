package {
public final dynamic class XMLList {
  public function XMLList(value:* = undefined) {}
  public native function length():int;
  public native function elements(name:* = "*"):XMLList;
  override public native function toString():String;
}
}
