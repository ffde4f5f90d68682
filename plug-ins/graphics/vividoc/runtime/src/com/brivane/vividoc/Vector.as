package com.brivane.vividoc {
// A 2-D vector of the page-curl geometry.
public class Vector {
  public var x:Number;
  public var y:Number;

  public function Vector(x:Number = 0, y:Number = 0) {
    this.x = x;
    this.y = y;
  }

  public function plus(other:com.brivane.vividoc.Vector):com.brivane.vividoc.Vector {
    return new com.brivane.vividoc.Vector(x + other.x, y + other.y);
  }

  public function minus(other:com.brivane.vividoc.Vector):com.brivane.vividoc.Vector {
    return new com.brivane.vividoc.Vector(x - other.x, y - other.y);
  }

  public function times(factor:Number):com.brivane.vividoc.Vector {
    return new com.brivane.vividoc.Vector(x * factor, y * factor);
  }

  public function dot(other:com.brivane.vividoc.Vector):Number {
    return x * other.x + y * other.y;
  }

  public function get length():Number {
    return Math.sqrt(x * x + y * y);
  }

  public function normalized():com.brivane.vividoc.Vector {
    var l:Number = length;
    return l == 0 ? new com.brivane.vividoc.Vector(0, 0) : times(1 / l);
  }
}
}
