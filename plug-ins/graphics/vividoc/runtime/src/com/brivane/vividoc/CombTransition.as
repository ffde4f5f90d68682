package com.brivane.vividoc {
// Strips come from both sides, so a count of 4 makes 8 strips.
public class CombTransition extends PDFTransition {
  public var horizontal:Boolean = false;
  public var count:int = 4;

  public function CombTransition() {
    super();
  }

  public function get stripCount():int { return count * 2; }
}
}
