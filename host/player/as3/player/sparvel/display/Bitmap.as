package sparvel.display {
public class Bitmap extends DisplayObject {
  public function Bitmap(bitmapData:BitmapData = null, pixelSnapping:String = "auto", smoothing:Boolean = false) {}
  public native function get bitmapData():BitmapData;
}
}
