package com.brivane.vividoc {
import sparvel.display.MovieClip;

// The document class of a movie that is not interactive: it only keeps the
// timeline from running through the pages.
public class BVSWFFile extends MovieClip {
  public function BVSWFFile() {
    super();
    stop();
  }
}
}
