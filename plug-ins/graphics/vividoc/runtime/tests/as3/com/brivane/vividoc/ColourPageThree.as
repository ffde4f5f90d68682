package com.brivane.vividoc {
// A page class of the movie tests' fixtures, made by the runtime for a page turn.
public class ColourPageThree extends ColourPage {
  public function ColourPageThree() {
    super(0x3333CC);
  }
}
}
