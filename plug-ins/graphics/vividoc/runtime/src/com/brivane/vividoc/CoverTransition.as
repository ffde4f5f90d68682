package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;
import sparvel.geom.Rectangle;

// A stays; B slides in over it from where the direction starts.
public class CoverTransition extends DirectionedPDFTransition {
  public function CoverTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var angle:int = drawnDirection(direction, reverse);
    var dx:int = stepX(angle), dy:int = stepY(angle);
    var w:int = int(width * p), h:int = int(height * p);
    var entered:Rectangle = enteredPart(angle, width, height, w, h);
    whole(graphics, a);
    part(graphics, b, entered.x, entered.y, entered.width, entered.height, dx * (w - width), dy * (h - height));
  }
}
}
