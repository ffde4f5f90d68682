package sparvel.display {
import sparvel.geom.ColorTransform;
import sparvel.geom.Matrix;
import sparvel.geom.Point;
import sparvel.geom.Rectangle;
public class BitmapData {
  public function BitmapData(width:int, height:int, transparent:Boolean = true, fillColor:uint = 0xFFFFFFFF) {}
  public native function get width():int;
  public native function get height():int;
  public native function get rect():Rectangle;
  public native function draw(source:Object, matrix:Matrix = null, colorTransform:ColorTransform = null, blendMode:String = null, clipRect:Rectangle = null, smoothing:Boolean = false):void;
  public native function colorTransform(rect:Rectangle, colorTransform:ColorTransform):void;
  public native function copyPixels(source:BitmapData, sourceRect:Rectangle, destPoint:Point, alphaBitmapData:BitmapData = null, alphaPoint:Point = null, mergeAlpha:Boolean = false):void;
  public native function fillRect(rect:Rectangle, color:uint):void;
  public native function getPixel(x:int, y:int):uint;
}
}
