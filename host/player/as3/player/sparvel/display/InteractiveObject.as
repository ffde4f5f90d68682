package sparvel.display {
public class InteractiveObject extends DisplayObject {
  public function InteractiveObject() {}
}
}
