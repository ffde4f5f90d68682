package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// Strips of the page, each showing more of B from its start as the turn runs.
public class BlindsTransition extends PDFTransition {
  public var horizontal:Boolean = false;
  public var count:int = 10;

  public function BlindsTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    // No strips at all is the new page at once.
    if (count <= 0) {
      whole(graphics, b);
      return;
    }
    var across:int = horizontal ? height : width;
    // A count beyond the pixels would make empty strips: every strip keeps one pixel.
    var strips:int = stripsAcross(count, across);
    var thickness:int = int(across / strips);
    var shown:int = int(thickness * p);
    whole(graphics, a);
    if (shown <= 0) return;
    for (var i:int = 0; i < strips; i++) {
      if (horizontal) part(graphics, b, 0, i * thickness, width, shown);
      else part(graphics, b, i * thickness, 0, shown, height);
    }
  }
}
}
