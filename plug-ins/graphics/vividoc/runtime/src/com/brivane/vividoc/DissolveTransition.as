package com.brivane.vividoc {
import sparvel.display.BitmapData;
import sparvel.display.Graphics;

// A grid of cells that turn from A to B in a random order drawn once a turn.
public class DissolveTransition extends PDFTransition {
  public var count:int = 50;
  private static const kLargestCell:Number = 10;

  // Each cell's threshold 0..99, row by row; the cell shows A while its
  // threshold is at least the progress in hundredths.
  private var thresholds_:Array;
  private var across_:int = 0;
  private var down_:int = 0;

  CONFIG::test {
    // Tests seed the thresholds; 0 leaves them to the player's random numbers.
    private static var seed_:Number = 0;

    public static function seedRandom(seed:int):void {
      seed_ = seed == 0 ? 0 : 1 + (Math.abs(seed) % 2147483646);
    }
  }

  public function DissolveTransition() {
    super();
  }

  override public function beginRender():void { thresholds_ = null; }

  override public function endRender():void { thresholds_ = null; }

  private static function threshold():int {
    CONFIG::test {
      if (seed_ != 0) {
        seed_ = (seed_ * 16807) % 2147483647;
        return int(seed_ % 100);
      }
    }
    return Math.min(int(Math.random() * 100), 99);
  }

  // A cell's side along size pixels: a count-th of it, at most 10 pixels and,
  // on a page narrower than the count, at least one pixel.
  public function cellSide(size:int):Number {
    var parts:Number = count > 0 ? count : 50;
    return Math.max(Math.min(size / parts, kLargestCell), 1);
  }

  // Cells along size pixels: whole cells, and one cut short where they fall short.
  private static function cellsAlong(size:int, side:Number):int {
    var whole:int = int(size / side);
    return whole * side < size ? whole + 1 : whole;
  }

  override protected function draw(a:BitmapData, b:BitmapData, graphics:Graphics, width:int, height:int, p:Number, reverse:Boolean):void {
    var sideX:Number = cellSide(width), sideY:Number = cellSide(height);
    var across:int = cellsAlong(width, sideX), down:int = cellsAlong(height, sideY);
    if (thresholds_ == null || across != across_ || down != down_) {
      across_ = across;
      down_ = down;
      thresholds_ = [];
      for (var n:int = 0; n < across * down; n++) thresholds_.push(threshold());
    }
    var limit:int = int(p * 100);
    whole(graphics, b);
    for (var row:int = 0; row < down; row++) {
      // Cell edges fall on whole pixels, so no pixel mixes two cells.
      var top:int = int(row * sideY);
      var bottom:int = Math.min(int((row + 1) * sideY), height);
      // Runs of neighbouring cells that still show A are drawn as one rectangle.
      var run:int = -1;
      for (var column:int = 0; column <= across; column++) {
        var showsA:Boolean = column < across && thresholds_[row * across + column] >= limit;
        if (showsA && run < 0) run = column;
        if (!showsA && run >= 0) {
          var left:int = int(run * sideX);
          part(graphics, a, left, top, Math.min(int(column * sideX), width) - left, bottom - top);
          run = -1;
        }
      }
    }
  }

  CONFIG::test {
    // The threshold of a cell this turn, or -1 before the first drawing.
    public function thresholdAt(column:int, row:int):int {
      if (thresholds_ == null || column < 0 || row < 0 || column >= across_ || row >= down_) return -1;
      return thresholds_[row * across_ + column];
    }
  }
}
}
