package sparvel.display {
public final class StageScaleMode {
  public static const NO_SCALE:String = "noScale";
}
}
