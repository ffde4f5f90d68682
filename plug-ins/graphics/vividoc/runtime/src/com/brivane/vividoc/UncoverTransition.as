package com.brivane.vividoc {
public class UncoverTransition extends DirectionedPDFTransition {
  public function UncoverTransition() {
    super();
  }
}
}
