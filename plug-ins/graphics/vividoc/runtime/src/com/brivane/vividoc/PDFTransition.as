package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// A page transition: the page it belongs to (-1: every page) and how long it
// runs. The base draws the new page as it is, a cut.
public class PDFTransition {
  public var pageIndex:int = -1;
  protected var duration_:Number = 1000;

  public function PDFTransition() {}

  public function get duration():Number { return duration_; }
  public function set duration(value:Number):void { duration_ = value; }

  public function beginRender():void {}

  public function render(oldBitmap:BitmapData, newBitmap:BitmapData, graphics:Graphics, progress:Number, reverse:Boolean):void {
    graphics.clear();
    var shown:BitmapData = progress >= 1 || oldBitmap == null ? newBitmap : oldBitmap;
    if (shown == null) return;
    graphics.beginBitmapFill(shown, null, false);
    graphics.drawRect(0, 0, shown.width, shown.height);
    graphics.endFill();
  }

  public function endRender():void {}
}
}
