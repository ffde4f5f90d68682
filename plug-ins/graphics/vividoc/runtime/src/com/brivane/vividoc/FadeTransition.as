package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;
import sparvel.geom.ColorTransform;
import sparvel.geom.Rectangle;

// A cross-fade, mixed in a work bitmap of the union's size that lasts a turn.
public class FadeTransition extends PDFTransition {
  public var fadeIn:Boolean = true;
  private var work_:BitmapData;

  public function FadeTransition() {
    super();
  }

  override public function beginRender():void { work_ = null; }

  override public function endRender():void { work_ = null; }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    if (work_ == null || work_.width != width || work_.height != height) work_ = new BitmapData(width, height, false, 0xFFFFFF);
    else work_.fillRect(new Rectangle(0, 0, width, height), 0xFFFFFF);
    work_.draw(a);
    // B over A at an opacity of p leaves (1 - p) A + p B in every pixel.
    if (p > 0) work_.draw(b, null, new ColorTransform(1, 1, 1, p));
    part(graphics, work_, 0, 0, width, height);
  }
}
}
