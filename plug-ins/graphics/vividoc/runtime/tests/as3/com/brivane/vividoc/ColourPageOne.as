package com.brivane.vividoc {
// A page class of the movie tests' fixtures, made by the runtime for a page turn.
public class ColourPageOne extends ColourPage {
  public function ColourPageOne() {
    super(0xCC3333);
  }
}
}
