package sparvel.ui {
public final class Keyboard {
  public static const LEFT:uint = 37;
  public static const UP:uint = 38;
  public static const RIGHT:uint = 39;
  public static const DOWN:uint = 40;
}
}
