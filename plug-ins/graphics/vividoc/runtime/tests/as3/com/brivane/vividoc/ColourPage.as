package com.brivane.vividoc {
import sparvel.display.Sprite;

// A page of one colour over the movie tests' 200 by 100 stage.
public class ColourPage extends Sprite {
  public function ColourPage(colour:uint = 0) {
    super();
    graphics.beginFill(colour);
    graphics.drawRect(0, 0, 200, 100);
    graphics.endFill();
  }
}
}
