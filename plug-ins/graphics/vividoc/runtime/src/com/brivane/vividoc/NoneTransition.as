package com.brivane.vividoc {
public class NoneTransition extends PDFTransition {
  public function NoneTransition() {
    super();
    duration_ = 0;
  }

  override public function get duration():Number { return 0; }
  override public function set duration(value:Number):void {}
}
}
