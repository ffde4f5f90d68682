package sparvel.geom {
public class Transform {
  public function Transform(displayObject:Object = null) {}
  public native function get matrix():Matrix;
  public native function set matrix(value:Matrix):void;
  public native function get concatenatedMatrix():Matrix;
}
}
