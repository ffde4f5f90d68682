package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// A centred rectangle: outward, B grows in it; inward, A shrinks in it.
public class IrisTransition extends PDFTransition {
  public var inward:Boolean = false;

  public function IrisTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var closing:Boolean = inward != reverse;
    var share:Number = closing ? 1 - p : p;
    var w:int = int(width * share), h:int = int(height * share);
    whole(graphics, closing ? b : a);
    part(graphics, closing ? a : b, centred(width, w), centred(height, h), w, h);
  }
}
}
