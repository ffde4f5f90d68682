package com.brivane.vividoc {
public class FadeTransition extends PDFTransition {
  public var fadeIn:Boolean = true;

  public function FadeTransition() {
    super();
  }
}
}
