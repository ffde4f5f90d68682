package {
public dynamic class Error {
  public function Error(message:* = "", id:* = 0) {}
  public native function get message():String;
}
}
