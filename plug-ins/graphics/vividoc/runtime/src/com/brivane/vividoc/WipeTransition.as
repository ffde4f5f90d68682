package com.brivane.vividoc {
public class WipeTransition extends DirectionedPDFTransition {
  public function WipeTransition() {
    super();
  }
}
}
