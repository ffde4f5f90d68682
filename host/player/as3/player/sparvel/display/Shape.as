package sparvel.display {
public class Shape extends DisplayObject {
  public function Shape() {}
  public native function get graphics():Graphics;
}
}
