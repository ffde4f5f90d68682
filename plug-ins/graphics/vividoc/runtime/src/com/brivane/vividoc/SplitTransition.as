package com.brivane.vividoc {
public class SplitTransition extends PDFTransition {
  public var horizontal:Boolean = false;
  public var inward:Boolean = false;

  public function SplitTransition() {
    super();
  }
}
}
