package sparvel.geom {
public class Point {
  public var x:Number;
  public var y:Number;
  public function Point(x:Number = 0, y:Number = 0) {}
}
}
