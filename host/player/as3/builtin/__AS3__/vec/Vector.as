package __AS3__.vec {
public final dynamic class Vector {
  public function Vector(length:uint = 0, fixed:Boolean = false) {}
}
}
