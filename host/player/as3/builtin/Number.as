package {
public final class Number {
  public function Number(value:* = undefined) {}
  public native function toFixed(digits:* = 0):String;
}
}
