package com.brivane.vividoc {
// The page curl: a turn with this transition takes its duration and runs the
// curl, which draws the pages itself, so the transition draws nothing of its own.
public class CurlTransition extends PDFTransition {
  public function CurlTransition() {
    super();
  }
}
}
