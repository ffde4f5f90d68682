package com.brivane.vividoc {
public class DissolveTransition extends PDFTransition {
  public var count:int = 50;

  public function DissolveTransition() {
    super();
  }
}
}
