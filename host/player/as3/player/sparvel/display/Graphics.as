package sparvel.display {
import sparvel.geom.Matrix;
public final class Graphics {
  public native function moveTo(x:Number, y:Number):void;
  public native function lineTo(x:Number, y:Number):void;
  public native function beginGradientFill(type:String, colors:Array, alphas:Array, ratios:Array, matrix:Matrix = null, spreadMethod:String = "pad", interpolationMethod:String = "rgb", focalPointRatio:Number = 0):void;
  public native function clear():void;
  public native function beginFill(color:uint, alpha:Number = 1.0):void;
  public native function beginBitmapFill(bitmap:BitmapData, matrix:Object = null, repeat:Boolean = true, smooth:Boolean = false):void;
  public native function drawRect(x:Number, y:Number, width:Number, height:Number):void;
  public native function endFill():void;
}
}
