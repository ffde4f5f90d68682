package sparvel.utils { public native function getQualifiedClassName(value:*):String; }
