package {
public final dynamic class XML {
  public function XML(value:* = undefined) {}
  public native function elements(name:* = "*"):XMLList;
  public native function attribute(name:*):XMLList;
  public native function localName():Object;
  override public native function toString():String;
}
}
