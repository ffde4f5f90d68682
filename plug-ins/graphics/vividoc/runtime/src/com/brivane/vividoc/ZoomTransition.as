package com.brivane.vividoc {
public class ZoomTransition extends DirectionedPDFTransition {
  public var inward:Boolean = false;

  public function ZoomTransition() {
    super();
  }
}
}
