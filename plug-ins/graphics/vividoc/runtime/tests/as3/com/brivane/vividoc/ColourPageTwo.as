package com.brivane.vividoc {
// A page class of the movie tests' fixtures, made by the runtime for a page turn.
public class ColourPageTwo extends ColourPage {
  public function ColourPageTwo() {
    super(0x33CC33);
  }
}
}
