package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// A centred band: outward, B opens in it; inward, A closes in it.
public class SplitTransition extends PDFTransition {
  public var horizontal:Boolean = false;
  public var inward:Boolean = false;

  public function SplitTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var closing:Boolean = inward != reverse;
    var across:int = horizontal ? height : width;
    var band:int = int((closing ? 1 - p : p) * across);
    var outside:BitmapData = closing ? b : a;
    var inside:BitmapData = closing ? a : b;
    whole(graphics, outside);
    var start:int = centred(across, band);
    if (horizontal) part(graphics, inside, 0, start, width, band);
    else part(graphics, inside, start, 0, band, height);
  }
}
}
