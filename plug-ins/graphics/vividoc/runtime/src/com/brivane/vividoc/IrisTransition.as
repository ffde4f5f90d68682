package com.brivane.vividoc {
public class IrisTransition extends PDFTransition {
  public var inward:Boolean = false;

  public function IrisTransition() {
    super();
  }
}
}
