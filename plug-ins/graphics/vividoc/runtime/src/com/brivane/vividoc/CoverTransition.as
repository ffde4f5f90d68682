package com.brivane.vividoc {
public class CoverTransition extends DirectionedPDFTransition {
  public function CoverTransition() {
    super();
  }
}
}
