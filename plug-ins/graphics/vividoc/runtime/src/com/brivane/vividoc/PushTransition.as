package com.brivane.vividoc {
public class PushTransition extends DirectionedPDFTransition {
  public function PushTransition() {
    super();
  }
}
}
