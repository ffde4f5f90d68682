package com.brivane.vividoc {
public class BlindsTransition extends PDFTransition {
  public var horizontal:Boolean = false;
  public var count:int = 10;

  public function BlindsTransition() {
    super();
  }
}
}
