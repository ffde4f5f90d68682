package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// B stays; A slides out in the direction and uncovers it.
public class UncoverTransition extends DirectionedPDFTransition {
  public function UncoverTransition() {
    super();
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var angle:int = drawnDirection(direction, reverse);
    var movedX:int = stepX(angle) * int(width * p), movedY:int = stepY(angle) * int(height * p);
    whole(graphics, b);
    part(graphics, a, movedX, movedY, width, height, movedX, movedY);
  }
}
}
