package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;
import sparvel.geom.Matrix;

// A page transition: the page it belongs to (-1: every page) and how long it
// runs. It draws the old page A and the new page B over the union of their
// rectangles; the base draws a cut, A until the turn is done, then B.
public class PDFTransition {
  public var pageIndex:int = -1;
  protected var duration_:Number = 1000;

  public function PDFTransition() {}

  public function get duration():Number { return duration_; }
  public function set duration(value:Number):void { duration_ = value; }

  // Runs at the first step of a turn: whatever a transition kept from an
  // earlier turn is forgotten there.
  public function beginRender():void {}

  public function render(oldBitmap:BitmapData, newBitmap:BitmapData, graphics:Graphics, progress:Number, reverse:Boolean):void {
    graphics.clear();
    if (oldBitmap == null || newBitmap == null) {
      // Without both pages there is nothing to go between: what there is shows.
      whole(graphics, newBitmap != null ? newBitmap : oldBitmap);
      return;
    }
    var width:int = Math.max(oldBitmap.width, newBitmap.width);
    var height:int = Math.max(oldBitmap.height, newBitmap.height);
    if (width <= 0 || height <= 0) return;
    // Progress is worked out from the clock and the document's duration;
    // anything beyond 0..1 is the end it lies past, and no number at all the end.
    var p:Number = isNaN(progress) ? 1 : Math.min(Math.max(progress, 0), 1);
    draw(oldBitmap, newBitmap, graphics, width, height, p, reverse);
  }

  public function endRender():void {}

  // Draws A and B (both present) over a union of width by height pixels at progress p.
  protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    whole(graphics, p >= 1 ? b : a);
  }

  // --- shared drawing ----------------------------------------------------

  protected static function whole(graphics:Graphics, bitmap:BitmapData):void {
    if (bitmap != null) part(graphics, bitmap, 0, 0, bitmap.width, bitmap.height);
  }

  // Fills the rectangle (x, y, w, h) from a bitmap whose top-left corner lies at
  // (shiftX, shiftY), cut to where the bitmap lies: a bitmap fill that does not
  // repeat smears its edge pixels beyond it.
  protected static function part(graphics:Graphics, bitmap:BitmapData, x:Number, y:Number, w:Number, h:Number,
                                 shiftX:Number = 0, shiftY:Number = 0):void {
    var left:Number = Math.max(x, shiftX);
    var top:Number = Math.max(y, shiftY);
    var right:Number = Math.min(x + w, shiftX + bitmap.width);
    var bottom:Number = Math.min(y + h, shiftY + bitmap.height);
    if (right <= left || bottom <= top) return;
    var placed:Matrix = shiftX == 0 && shiftY == 0 ? null : new Matrix(1, 0, 0, 1, shiftX, shiftY);
    graphics.beginBitmapFill(bitmap, placed, false, false);
    graphics.drawRect(left, top, right - left, bottom - top);
    graphics.endFill();
  }

  // The same with the bitmap scaled by (scaleX, scaleY) about its corner first.
  protected static function scaledPart(graphics:Graphics, bitmap:BitmapData, x:Number, y:Number, w:Number, h:Number,
                                       scaleX:Number, scaleY:Number):void {
    if (w <= 0 || h <= 0 || !(scaleX > 0) || !(scaleY > 0)) return;
    var right:Number = Math.min(x + w, x + bitmap.width * scaleX);
    var bottom:Number = Math.min(y + h, y + bitmap.height * scaleY);
    if (right <= x || bottom <= y) return;
    graphics.beginBitmapFill(bitmap, new Matrix(scaleX, 0, 0, scaleY, x, y), false, true);
    graphics.drawRect(x, y, right - x, bottom - y);
    graphics.endFill();
  }

  protected static function fill(graphics:Graphics, colour:uint, x:Number, y:Number, w:Number, h:Number):void {
    if (w <= 0 || h <= 0) return;
    graphics.beginFill(colour);
    graphics.drawRect(x, y, w, h);
    graphics.endFill();
  }

  // How many strips of at least one pixel a count asks for across size pixels.
  protected static function stripsAcross(count:Number, size:int):int {
    return int(Math.min(count, size));
  }

  // The offset that centres length pixels in size.
  protected static function centred(size:int, length:int):int {
    return Math.floor((size - length) / 2);
  }
}
}
