package com.brivane.vividoc {
public class CurlTransition extends PDFTransition {
  public function CurlTransition() {
    super();
  }
}
}
